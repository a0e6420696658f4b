#version 430 core
// Blinn-Phong for the floor and the dynamic cubes: one directional light and
// ten attenuated point lights. The colour goes to output 0, its part brighter
// than 1 to output 1 for the bloom.
layout (location = 0) out vec4 FragColor;
layout (location = 1) out vec4 BrightColor;

struct Material {
    sampler2D diffuse;   // sRGB-encoded colour
    sampler2D specular;  // specular strength in the red channel
    float shininess;     // gloss from 0 (broad highlight) to 1 (tight highlight)
};

struct DirLight {
    vec3 direction;
    vec3 ambient;
    vec3 diffuse;
    vec3 specular;
};

struct PointLight {
    vec3 position;
    vec3 ambient;
    vec3 diffuse;
    vec3 specular;
    float constant;
    float linear;
    float quadratic;
};

const int POINT_LIGHTS = 10;

in vec3 FragPos;
in vec3 Normal;
in vec2 TexCoords;

uniform vec3 viewPos;
uniform Material material;
uniform DirLight dirLight;
uniform PointLight pointLights[POINT_LIGHTS];

vec3 SrgbToLinear(vec3 c)
{
    return mix(c / 12.92, pow((c + 0.055) / 1.055, vec3(2.4)), step(0.04045, c));
}

// A gloss of 0..1 spans Phong exponents from 2 to 2048, so a small value such
// as 0.5 still gives a sensible highlight.
float SpecularExponent()
{
    return exp2(1.0 + 10.0 * clamp(material.shininess, 0.0, 1.0));
}

vec3 Shade(vec3 lightDir, vec3 ambient, vec3 diffuse, vec3 specular,
           vec3 normal, vec3 viewDir, vec3 albedo, float specularMask, float exponent)
{
    float lambert = max(dot(normal, lightDir), 0.0);
    vec3 halfway = normalize(lightDir + viewDir);
    float highlight = lambert > 0.0 ? pow(max(dot(normal, halfway), 0.0), exponent) : 0.0;
    return ambient * albedo + diffuse * lambert * albedo + specular * highlight * specularMask;
}

void main()
{
    vec3 albedo = SrgbToLinear(texture(material.diffuse, TexCoords).rgb);
    float specularMask = texture(material.specular, TexCoords).r;
    vec3 normal = normalize(Normal);
    vec3 viewDir = normalize(viewPos - FragPos);
    float exponent = SpecularExponent();   // the same for all eleven lights

    vec3 color = Shade(normalize(-dirLight.direction), dirLight.ambient, dirLight.diffuse, dirLight.specular,
                       normal, viewDir, albedo, specularMask, exponent);
    for (int i = 0; i < POINT_LIGHTS; ++i) {
        vec3 toLight = pointLights[i].position - FragPos;
        float distance = length(toLight);
        float attenuation = 1.0 / (pointLights[i].constant + pointLights[i].linear * distance +
                                   pointLights[i].quadratic * distance * distance);
        color += attenuation * Shade(toLight / distance, pointLights[i].ambient, pointLights[i].diffuse,
                                     pointLights[i].specular, normal, viewDir, albedo, specularMask, exponent);
    }

    FragColor = vec4(color, 1.0);
    float luminance = dot(color, vec3(0.2126, 0.7152, 0.0722));
    BrightColor = luminance > 1.0 ? vec4(color, 1.0) : vec4(0.0, 0.0, 0.0, 1.0);
}
